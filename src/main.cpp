/*
 * Hands the command line to the application and returns its result.
 */
#include "app/app.h"

int main(int argc, char** argv) {
    return vm::app::Main(argc, argv);
}
