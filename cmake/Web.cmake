# The browser build of the game: the same modules, with the few services a page cannot have swapped
# for the page's own (fetch for libcurl, a packed font for fontconfig), and the phone ad bridge left out.
# The page lands in build/web: index.html, index.js, index.wasm and index.data (assets, data, font).

# gyro_web_swap(TARGET FILE [REPLACEMENT]): TARGET builds REPLACEMENT instead of FILE (both relative to
# the source root), or nothing in its place.
function(gyro_web_swap target file)
  get_target_property(sources ${target} SOURCES)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  if(ARGC GREATER 2)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${ARGV2})
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endfunction()

gyro_web_swap(mob src/mob/Internal/Ads/Jni.cpp)
gyro_web_swap(mob src/mob/Internal/Ads/AdsAndroidCallbacks.cpp)
gyro_web_swap(mob src/mob/Internal/Ads/TTAndroidNativeAds.cpp)
gyro_web_swap(platform_services src/platform/http/HttpClient.cpp src/platform/web/FetchHttpClient.cpp)
gyro_web_swap(platform_ui src/platform/ui/FontLocator.cpp src/platform/web/PackedFontLocator.cpp)

set(gyro_web_out ${CMAKE_SOURCE_DIR}/build/web)
set(GYRO_WEB_FONT "" CACHE FILEPATH "The font file packed into the page (scripts/web makes a subset)")
# The page test's handle on the HTTP client; in the executable, so its exports are linked in.
target_sources(gyro-arena PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/web/HttpProbe.cpp)
set_target_properties(gyro-arena PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${gyro_web_out})
# SHELL: keeps CMake from folding the repeated --preload-file into one.
set(gyro_web_pack "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data")
if(GYRO_WEB_FONT)
  list(APPEND gyro_web_pack "SHELL:--preload-file ${GYRO_WEB_FONT}@/fonts/game.ttf")
endif()
# SDL's audio callback calls dynCall from JavaScript, which this emscripten leaves out unless asked; the
# name starts with '$', so it goes through a file rather than the shell.
set(gyro_web_funcs ${CMAKE_BINARY_DIR}/web-library-functions.json)
file(WRITE ${gyro_web_funcs} "[\"$dynCall\"]\n")
target_link_options(gyro-arena PRIVATE
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  ${gyro_web_pack}
  -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=4194304
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=['callMain','ccall'] -sEXIT_RUNTIME=0 -sFETCH=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${gyro_web_funcs})
set_property(TARGET gyro-arena APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
