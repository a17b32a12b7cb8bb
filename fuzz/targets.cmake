# The fuzz targets, each <name>_fuzz built from fuzz/<name>_fuzz.cpp and seeded from
# fuzz/corpus/<name>/. Shared by the clang build in this folder and the tests that run it.
set(ZUZAZ_FUZZ_TARGETS wav scale command_line)
