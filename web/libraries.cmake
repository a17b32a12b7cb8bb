# The libraries of the browser build, compiled to WebAssembly from the source trees that
# web/build unpacks from Debian's source packages: zlib, libpng and FreeType. They take
# the names of the system libraries the desktop build finds, so the rest of the build
# is the same on both.
set(ZUZAZ_WEB_SOURCES "" CACHE PATH "Where web/build unpacked zlib, libpng and FreeType")
foreach(lib zlib libpng freetype)
  if(NOT EXISTS ${ZUZAZ_WEB_SOURCES}/${lib})
    message(FATAL_ERROR "No ${lib} source in ZUZAZ_WEB_SOURCES (${ZUZAZ_WEB_SOURCES}): build with web/build")
  endif()
endforeach()

# FreeType rasterises the same bytes as the desktop's with these.
set(zuzaz_web_simd -msimd128 -msse2)

set(zdir ${ZUZAZ_WEB_SOURCES}/zlib)
add_library(zuzaz_zlib STATIC
  ${zdir}/adler32.c ${zdir}/crc32.c ${zdir}/inffast.c ${zdir}/inflate.c ${zdir}/inftrees.c ${zdir}/zutil.c)
target_include_directories(zuzaz_zlib SYSTEM PUBLIC ${zdir})
target_compile_options(zuzaz_zlib PRIVATE -w)

set(pdir ${ZUZAZ_WEB_SOURCES}/libpng)
set(pconf ${CMAKE_CURRENT_BINARY_DIR}/pnglibconf)
configure_file(${pdir}/scripts/pnglibconf.h.prebuilt ${pconf}/pnglibconf.h COPYONLY)
add_library(zuzaz_png STATIC
  ${pdir}/png.c ${pdir}/pngerror.c ${pdir}/pngget.c ${pdir}/pngmem.c ${pdir}/pngpread.c ${pdir}/pngread.c ${pdir}/pngrio.c
  ${pdir}/pngrtran.c ${pdir}/pngrutil.c ${pdir}/pngset.c ${pdir}/pngtrans.c)
target_include_directories(zuzaz_png SYSTEM PUBLIC ${pdir} ${pconf})
target_compile_options(zuzaz_png PRIVATE -w)
target_link_libraries(zuzaz_png PUBLIC zuzaz_zlib)

set(FT_DISABLE_ZLIB ON CACHE BOOL "" FORCE)
set(FT_DISABLE_BZIP2 ON CACHE BOOL "" FORCE)
set(FT_DISABLE_PNG ON CACHE BOOL "" FORCE)
set(FT_DISABLE_HARFBUZZ ON CACHE BOOL "" FORCE)
set(FT_DISABLE_BROTLI ON CACHE BOOL "" FORCE)
set(SKIP_INSTALL_ALL ON CACHE BOOL "" FORCE)
add_subdirectory(${ZUZAZ_WEB_SOURCES}/freetype ${CMAKE_CURRENT_BINARY_DIR}/freetype EXCLUDE_FROM_ALL)
target_compile_options(freetype PRIVATE ${zuzaz_web_simd} -w)
# Without the gzip module, whose own copy of zlib would clash with the one above: the
# game's fonts are plain TrueType files. For the same reason only the modules that read
# and draw those are registered (the TrueType driver with its hinting, the sfnt tables,
# the smooth renderer); the linker leaves the others out, which makes the code smaller
# and quicker for the browser to compile.
set(ftconf ${CMAKE_CURRENT_BINARY_DIR}/ftconfig)
file(WRITE ${ftconf}/zuzaz_ftoption.h.in
  "#include <freetype/config/ftoption.h>\n#undef FT_CONFIG_OPTION_USE_ZLIB\n")
file(WRITE ${ftconf}/zuzaz_ftmodule.h.in
  "FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )\n"
  "FT_USE_MODULE( FT_Module_Class, sfnt_module_class )\n"
  "FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )\n")
configure_file(${ftconf}/zuzaz_ftoption.h.in ${ftconf}/zuzaz_ftoption.h COPYONLY)
configure_file(${ftconf}/zuzaz_ftmodule.h.in ${ftconf}/zuzaz_ftmodule.h COPYONLY)
target_include_directories(freetype PRIVATE ${ftconf})
target_compile_definitions(freetype PRIVATE "FT_CONFIG_OPTIONS_H=<zuzaz_ftoption.h>"
                                            "FT_CONFIG_MODULES_H=<zuzaz_ftmodule.h>")

add_library(PkgConfig::FREETYPE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::FREETYPE INTERFACE freetype)
add_library(PkgConfig::PNG INTERFACE IMPORTED)
target_link_libraries(PkgConfig::PNG INTERFACE zuzaz_png)
