# Libraries from Debian packages (installed by tools/setup.sh). Each area links only the
# ones it uses.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)

if(ENGINE2D_TESTS AND NOT ENGINE2D_FUZZ)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(ENGINE2D_BENCH AND NOT ENGINE2D_FUZZ AND NOT ENGINE2D_SANITIZE)
    find_package(benchmark REQUIRED)
endif()
