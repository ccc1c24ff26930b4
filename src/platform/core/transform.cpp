/*
 * Keeps the local pose as the source and derives world values from it up the parent chain. The
 * world matrix is cached and rebuilt on demand; the local setters and SetParent call MarkDirty,
 * which invalidates the whole subtree. World setters convert into the parent's space and go
 * through the local setters, while SetParent writes the fields itself and marks once.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/assert.h"
#include "platform/core/game_object.h"
#include "platform/core/text.h"

namespace vm {

void Transform::MarkDirty() {
    worldDirty_ = true;
    ++version_;
    // Goes down even when a child is already dirty, because its version must grow with each move.
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    // Normalising keeps rounding errors from piling up over repeated turns.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const Mat4 local = TRS(localPosition_, localRotation_, localScale_);
        // The recursion refreshes dirty ancestors first. The parent's matrix stands on the left,
        // so the local transform applies first.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Multiplies the local rotations instead of taking the matrix apart, where scale is mixed into
    // the axes.
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetPosition(Vec3 p) {
    // The 1 in the fourth component makes the parent's translation count.
    SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1)) : p);
}

void Transform::SetRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1));
}
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1));
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
    const Quat turn = EulerToQuat(eulerDegrees);
    if (worldSpace) {
        // A world turn multiplies on the left, a local one on the right.
        SetRotation(turn * rotation());
    } else {
        SetLocalRotation(localRotation_ * turn);
    }
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    SetRotation(LookRotation(worldTarget - position(), up));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the loops that climb parent_ run forever.
    VM_ASSERT(parent != this && (!parent || !parent->IsChildOf(*this)),
              "a transform cannot be parented to itself or to one of its children");
    // Taken before relinking, since these values depend on the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides per axis and restores the sign: world scale 6 under a parent of 2 gives 3, under
        // -2 gives -3. The floor prevents division by zero, and a zero parent axis gives 0.
        localScale_ =
            worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
        localPosition_ =
            parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(worldPos, 1)) : worldPos;
        localRotation_ =
            parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    }
    // Needed even when the local pose is kept, because a new parent changes the world pose.
    MarkDirty();
    gameObject().RefreshActiveInHierarchy();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // An empty path has no parts, so the loop is skipped and this transform is returned.
    for (const std::string& part : SplitPath(path)) {
        if (part == ".") continue;
        if (part == "..") {
            current = current->parent_;
            if (!current) return nullptr;
            continue;
        }
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            // Among children with the same name, the first in sibling order wins.
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index applies after the removal: moving A to 1 in A, B, C gives B, A, C. A larger index
    // than the list allows puts it last.
    s.insert(s.begin() + static_cast<long>(std::min(index, s.size())), this);
}

std::string Transform::Path() const {
    std::string path = gameObject().name();
    for (const Transform* t = parent_; t; t = t->parent_)
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace vm
