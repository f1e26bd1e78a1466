// Leak checks run on every test of this binary.
#include "support/GlLeakSuppressions.h"

extern "C" const char* __lsan_default_suppressions() {
    return kGlLeakSuppressions;
}
