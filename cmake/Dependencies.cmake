# Every outside library the game uses. Only engine/ and sdk/ see the platform ones.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET
  sdl2 epoxy librsvg-2.0 cairo pangocairo pangoft2 fribidi md4c openal vorbisfile theoradec sqlite3 libcurl bullet box2d)
find_package(OpenSSL REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)
find_library(MCRYPT_LIBRARY mcrypt REQUIRED)
find_path(MCRYPT_INCLUDE_DIR mcrypt.h REQUIRED)
find_library(IMGUI_LIBRARY imgui REQUIRED)
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
# The packaged toolkit rasterises its font with the stb libraries, which come as a library of their own.
find_library(STB_LIBRARY stb REQUIRED)

add_library(tessarel_platform_libs INTERFACE)
target_link_libraries(tessarel_platform_libs INTERFACE
  PkgConfig::PLATFORM OpenSSL::Crypto yaml-cpp ${MCRYPT_LIBRARY} ${IMGUI_LIBRARY} ${STB_LIBRARY} Threads::Threads)
target_include_directories(tessarel_platform_libs INTERFACE ${MCRYPT_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR})
add_library(tessarel::platform ALIAS tessarel_platform_libs)

# Libraries that public headers may use anywhere.
add_library(tessarel_public_libs INTERFACE)
target_link_libraries(tessarel_public_libs INTERFACE fmt::fmt nlohmann_json::nlohmann_json CLI11::CLI11)
add_library(tessarel::public ALIAS tessarel_public_libs)
