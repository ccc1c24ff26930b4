#include "platform/web/web_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vm {

void WebStorage::Persist() {
#ifdef __EMSCRIPTEN__
    // The page's glue (web/pre.js) owns the IndexedDB round trip.
    EM_ASM({
        if (Module['persistData']) Module['persistData']();
    });
#endif
}

}  // namespace vm
