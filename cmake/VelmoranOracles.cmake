# Independent implementations that tests compare against and benchmarks measure against.
# They are never linked into the program itself.
find_package(PkgConfig REQUIRED)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
# zlib's inflate, the reference reader of the deflate data the PNG writer makes.
pkg_check_modules(ZLIB_INFLATE REQUIRED IMPORTED_TARGET zlib)
