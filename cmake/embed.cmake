# Embeds files into a target as read-only byte arrays, with the assembler's
# .incbin: no tool beyond the toolchain, and a rebuild when the file changes.
#
#   zuzaz_embed(<target> <symbol> <file>)
#
# declares, for C++:  extern "C" const unsigned char <symbol>[];
#                     extern "C" const unsigned char <symbol>_end[];
function(zuzaz_embed target symbol file)
  get_filename_component(abs "${file}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.S")
  if(EMSCRIPTEN)
    # WebAssembly objects want every data symbol sized, and have no stack note.
    file(WRITE "${out}.in"
      "    .section .rodata.${symbol},\"\",@\n"
      "    .global ${symbol}\n"
      "    .global ${symbol}_end\n"
      "    .p2align 4\n"
      "${symbol}:\n"
      "    .incbin \"${abs}\"\n"
      "    .size ${symbol}, . - ${symbol}\n"
      "${symbol}_end:\n"
      "    .byte 0\n"
      "    .size ${symbol}_end, 1\n")
  elseif(WIN32)
    # A read-only data section of a Windows object.
    file(WRITE "${out}.in"
      "    .section .rdata$${symbol},\"dr\"\n"
      "    .global ${symbol}\n"
      "    .global ${symbol}_end\n"
      "    .balign 16\n"
      "${symbol}:\n"
      "    .incbin \"${abs}\"\n"
      "${symbol}_end:\n"
      "    .byte 0\n")
  else()
    # ELF: the stack note says the code needs no executable stack.
    file(WRITE "${out}.in"
      "    .section .rodata.${symbol},\"a\"\n"
      "    .global ${symbol}\n"
      "    .global ${symbol}_end\n"
      "    .balign 16\n"
      "${symbol}:\n"
      "    .incbin \"${abs}\"\n"
      "${symbol}_end:\n"
      "    .byte 0\n"
      "    .section .note.GNU-stack,\"\",@progbits\n")
  endif()
  configure_file("${out}.in" "${out}" COPYONLY)
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${abs}")
  target_sources(${target} PRIVATE "${out}")
endfunction()
