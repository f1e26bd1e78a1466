// The fake ad network's popup opens the default font, whose library keeps its cache for the process.
#include "support/GlLeakSuppressions.h"

extern "C" const char* __lsan_default_suppressions() {
    return kGlLeakSuppressions;
}
