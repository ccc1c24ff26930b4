#include "app/app.h"

namespace vm::app {

int Main(int, char**) { return 0; }

}  // namespace vm::app
