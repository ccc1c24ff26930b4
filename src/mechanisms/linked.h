#pragma once
// A link a mechanism cannot work without (the object a tile drives, the leaves of
// a gate). It resolves like any reference of a template, and it also keeps where
// the data wrote it, so a link to nothing, to a missing object or to an object
// that cannot be driven is reported with the file and the JSON path by the
// mechanism that needs it, once it has woken.

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

template <class T>
struct Linked {
    vm::Ref<T> target;
    /// Where the data wrote the link; both empty when no data did.
    std::string file, jsonPath;
    /// The object path or id the data named ("" for null).
    std::string named;
    /// The data named an object and it exists (it may still lack a T).
    bool objectFound = false;

    T* Get() const { return target.Get(); }
    explicit operator bool() const { return static_cast<bool>(target); }

    /// Logs why the link is empty: `needs` says what the object must be, `outcome`
    /// what the owner does without it.
    void ReportEmpty(const vm::Component& owner, std::string_view field, std::string_view needs,
                     std::string_view outcome) const {
        const std::string who = vm::Concat(" (", owner.transform().Path(), ")", outcome);
        if (file.empty()) {
            vm::Log::Content(owner.transform().Path(), field,
                             vm::Concat("expected ", needs, ", got nothing", outcome));
        } else if (named.empty()) {
            vm::Log::Content(file, jsonPath, vm::Concat("expected ", needs, ", got null", who));
        } else if (!objectFound) {
            vm::Log::Content(file, jsonPath, vm::Concat("no object \"", named, "\"", who));
        } else {
            vm::Log::Content(
                file, jsonPath,
                vm::Concat("expected ", needs, ", but \"", named, "\" is not one", who));
        }
    }
};

struct LinkRecord {
    vm::RefTarget ref;
    std::string file, jsonPath;
};

namespace linked_detail {
/// A look-up that also notes whether it found an object.
template <class Find>
auto NotingFound(const Find& find, bool& found) {
    return [&find, &found](auto key) {
        vm::GameObject* object = find(key);
        found = object != nullptr;
        return object;
    };
}

template <class T>
void Resolve(Linked<T>& link, const LinkRecord& record, const vm::FieldContext& ctx) {
    link.file = record.file;
    link.jsonPath = record.jsonPath;
    link.named = record.ref.none ? ""
                                 : (record.ref.path.empty() ? vm::Concat("id ", record.ref.id)
                                                            : record.ref.path);
    link.target.Reset();
    link.objectFound = false;
    // Resolved as any reference is, but quietly: the owner reports an empty link
    // itself once it has woken, saying what it needs and what it does without.
    vm::FieldContext quiet{ctx.file, ctx.jsonPath, nullptr, nullptr, nullptr, nullptr};
    if (ctx.findObject) quiet.findObject = NotingFound(ctx.findObject, link.objectFound);
    if (ctx.findById) quiet.findById = NotingFound(ctx.findById, link.objectFound);
    vm::detail::ResolveRef(link.target, record.ref, quiet);
}

template <class T>
LinkRecord Decode(const nlohmann::json& j, vm::FieldContext& ctx) {
    vm::Ref<T> scratch;
    return LinkRecord{vm::FieldStore<vm::Ref<T>>::Decode(scratch, j, ctx), ctx.file, ctx.jsonPath};
}
}  // namespace linked_detail

template <class T>
struct vm::FieldStore<Linked<T>> {
    using Stored = LinkRecord;
    static Stored Decode(Linked<T>&, const nlohmann::json& j, vm::FieldContext& ctx) {
        return linked_detail::Decode<T>(j, ctx);
    }
    static void Apply(Linked<T>& member, const Stored& stored, vm::FieldContext& ctx) {
        const vm::FieldContext* lookups = &ctx;
        ctx.Defer([target = &member, record = &stored, lookups] {
            linked_detail::Resolve(*target, *record, *lookups);
        });
    }
};

template <class T>
struct vm::FieldCodec<Linked<T>> {
    static constexpr vm::FieldKind kKind = vm::FieldKind::ComponentRef;
    static std::string Expected() { return vm::FieldCodec<vm::Ref<T>>::Expected(); }
    static nlohmann::json Write(const Linked<T>& link) {
        return vm::FieldCodec<vm::Ref<T>>::Write(link.target);
    }
    static void Read(Linked<T>& link, const nlohmann::json& j, vm::FieldContext& ctx) {
        auto record = std::make_shared<const LinkRecord>(linked_detail::Decode<T>(j, ctx));
        auto lookups = std::make_shared<const vm::FieldContext>(vm::FieldContext{
            ctx.file, ctx.jsonPath, ctx.findObject, ctx.findById, nullptr, ctx.reportError});
        ctx.Defer([target = &link, record, lookups] {
            linked_detail::Resolve(*target, *record, *lookups);
        });
    }
};
