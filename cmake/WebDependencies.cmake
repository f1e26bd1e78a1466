# The browser build's libraries: cross-built once by scripts/web into GYRO_WEB_DEPS (a prefix with
# include/ and lib/), plus the header-only ones taken from the build machine. Each gets the target name
# the desktop build uses, so the module lists stay the same for both.
# Emscripten leaves exceptions off by default; the engine catches them (bad data files, broken saves).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang, unlike the desktop's gcc, flags the physics' deliberate branch-free '&' of comparisons (the
# fuzz build does the same), and reminds on every coroutine that its std::experimental form is going.
add_compile_options(-Wno-bitwise-instead-of-logical -Wno-deprecated-experimental-coroutine)

set(GYRO_WEB_DEPS "" CACHE PATH "Prefix of the cross-built libraries (made by scripts/web)")
if(NOT IS_DIRECTORY "${GYRO_WEB_DEPS}/lib")
  message(FATAL_ERROR "GYRO_WEB_DEPS='${GYRO_WEB_DEPS}' holds no cross-built libraries; run scripts/web")
endif()

# glm, nlohmann-json and CLI11 are headers only; linking them to the build machine's include folder
# would pull its C library headers in too, so only their own folders are exposed.
set(gyro_web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${gyro_web_headers})
foreach(dir glm nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/install-deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${gyro_web_headers}/${dir} SYMBOLIC)
endforeach()

function(gyro_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths "")
  foreach(lib IN LISTS L_LIBS)
    set(file ${GYRO_WEB_DEPS}/lib/lib${lib}.a)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing; delete its cache folder and run scripts/web again")
    endif()
    list(APPEND paths ${file})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths};${L_LINK}"
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}")
endfunction()

set(inc ${GYRO_WEB_DEPS}/include)
gyro_web_library(glm::glm INCLUDES ${gyro_web_headers})
gyro_web_library(nlohmann_json::nlohmann_json INCLUDES ${gyro_web_headers})
gyro_web_library(CLI11::CLI11 INCLUDES ${gyro_web_headers})
gyro_web_library(Threads::Threads)
gyro_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES ${inc})
gyro_web_library(csv LIBS csv INCLUDES ${inc})
gyro_web_library(OpenSSL::Crypto LIBS crypto INCLUDES ${inc})
gyro_web_library(Bullet::Bullet LIBS BulletDynamics BulletCollision LinearMath INCLUDES ${inc}/bullet)
gyro_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES ${inc}/SDL2)
gyro_web_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image INCLUDES ${inc}/SDL2 LINK PkgConfig::SDL2)
gyro_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES ${inc}/SDL2 LINK PkgConfig::SDL2)
gyro_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf harfbuzz freetype INCLUDES ${inc}/SDL2
  LINK PkgConfig::SDL2)
# WebGL 2 through emscripten's own GLES 3 headers and library.
gyro_web_library(PkgConfig::GLESV2 LINK "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
gyro_web_library(PkgConfig::EGL)
# Replaced in the page: the browser's fetch stands for libcurl, a packed font file for fontconfig.
gyro_web_library(CURL::libcurl)
gyro_web_library(PkgConfig::FONTCONFIG)
