#pragma once
// Mesa's software GL and fontconfig keep allocations for the life of the
// process; the leak checker should report ours only. Every binary that opens
// a GL context or a font returns this list from its __lsan_default_suppressions.
inline constexpr const char kGlLeakSuppressions[] =
    "leak:libfontconfig.so\n"
    "leak:libexpat.so\n"
    "leak:swrast_dri.so\n"
    "leak:libgallium\n"
    "leak:libLLVM\n"
    "leak:libEGL_mesa.so\n"
    "leak:libglapi.so\n";
