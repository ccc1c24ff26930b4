/*
 * Answers a JSON question about the running game with JSON text. The question is parsed and
 * resolved to a list of objects by path or by name, each object is described, and the frame, time
 * scale and screen size are put around the list. In the browser build an exported function copies
 * the question out of the page's Module, runs it through a PageProbe on the current engine and
 * leaves the answer in Module.
 */
#include "platform/web/page_probe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/content_reader.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace vm {
namespace {
using Json = nlohmann::json;

// Walks up the parents and puts each name in front, so a Child under Root gives "Root/Child", the
// form a path question uses.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// "screen" stays null without a UI system or when the element has no centre on screen; "text" is
// present only for objects with a Text component.
Json Describe(const GameObject& object, const UiSystem* ui) {
    const Vec3 p = object.transform().position();
    Json screen = nullptr;
    if (ui) {
        if (const std::optional<Vec2> centre = ui->ScreenCenterOf(object))
            screen = {centre->x, centre->y};
    }
    Json described = {{"path", PathOf(object)},
                      {"active", object.activeInHierarchy()},
                      {"position", {p.x, p.y, p.z}},
                      {"screen", screen}};
    if (const Text* text = object.GetComponent<Text>()) described["text"] = text->text;
    return described;
}

Json Failure(std::string message) {
    return {{"ok", false}, {"error", std::move(message)}};
}

// The objects a question names: the one at a path, or every one of a name.
std::optional<std::vector<const GameObject*>> Named(const Engine& engine, const Json& question,
                                                    Json& failure) {
    std::vector<const GameObject*> found;
    // The path is tried first, so a question holding both a path and a name is answered by path
    // alone.
    if (question.contains("path") && question["path"].is_string()) {
        // A path that matches nothing leaves the list empty, which is still an answer with "ok"
        // true; only an unreadable question is a failure.
        if (const GameObject* o = engine.FindObjectByPath(question["path"].get<std::string>()))
            found.push_back(o);
        return found;
    }
    if (question.contains("name") && question["name"].is_string()) {
        const std::string name = question["name"].get<std::string>();
        for (const GameObject* o : engine.objects())
            if (o->name() == name) found.push_back(o);
        return found;
    }
    // Valid JSON that is not an object, such as a list, also ends here, because contains() is
    // false for it.
    failure = Failure(Concat("expected {\"path\": \"Root/Child\"} or {\"name\": \"Child\"}, got ",
                             JsonForMessage(question)));
    return std::nullopt;
}
}  // namespace

std::string PageProbe::Answer(std::string_view question) const {
    ContentError error;
    const std::optional<Json> asked = ParseJson(question, error);
    if (!asked) return Failure(Concat("the question is not JSON: ", error.Message())).dump();
    Json failure;
    const auto objects = Named(engine_, *asked, failure);
    if (!objects) return failure.dump();
    const UiSystem* ui = engine_.GetSystem<UiSystem>();
    // Starts as an array so that no matches are written as [] and not as null.
    Json list = Json::array();
    for (const GameObject* o : *objects) list.push_back(Describe(*o, ui));
    const Vec2 size = engine_.input().screenSize;
    const Json answer = {{"ok", true},
                         {"frame", engine_.time().frameCount},
                         {"timeScale", engine_.time().timeScale},
                         {"screenSize", {size.x, size.y}},
                         {"objects", list}};
    // Object names and labels may hold bytes that are not valid UTF-8; the replace handler
    // substitutes them where the default one would throw.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vm

#ifdef __EMSCRIPTEN__
// The page asks through Module.probe (web/pre.js): the question waits in
// Module.probeQuestion and the answer is left in Module.probeAnswer, so no memory
// changes hands between the page and the game.
EM_JS(int, vassenmoor_probe_question_size, (),
      { return lengthBytesUTF8(Module['probeQuestion']) + 1; });
// The size passed in counts the terminating zero that stringToUTF8 writes: a question of {} needs
// 3 bytes.
EM_JS(void, vassenmoor_probe_question_copy, (char* out, int size),
      { stringToUTF8(Module['probeQuestion'], out, size); });
EM_JS(void, vassenmoor_probe_answer_keep, (const char* text),
      { Module['probeAnswer'] = UTF8ToString(text); });

extern "C" EMSCRIPTEN_KEEPALIVE void vassenmoor_probe() {
    const int size = vassenmoor_probe_question_size();
    std::string question(static_cast<size_t>(size), '\0');
    vassenmoor_probe_question_copy(question.data(), size);
    // Drops the terminating zero, which the buffer needed but the question does not include.
    question.resize(static_cast<size_t>(size - 1));
    vm::Engine* engine = vm::Engine::TryCurrent();
    const std::string answer = engine ? vm::PageProbe(*engine).Answer(question)
                                      : R"({"ok": false, "error": "the game has not started"})";
    // UTF8ToString builds a JavaScript string during the call, so the page does not depend on this
    // local answer afterwards.
    vassenmoor_probe_answer_keep(answer.c_str());
}
#endif
