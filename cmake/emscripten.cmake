# How a program is linked for the browser (and for Node) with Emscripten.
#
# - Static data from 64 KB up. The layer tells a name from a number by its
#   address, as the 16-bit system did (IS_INTRESOURCE: below 65536 is a
#   number), and wasm-ld puts static data from 1024 by default, where every
#   string literal would pass for a number. The stack follows the data and
#   the heap the stack, so all of them lie above. kernel/address_check.h stops
#   a program at start that was linked otherwise.
# - ASYNCIFY: a host may suspend the program while it waits for input (the
#   nested message loops of dialogs, menus and message boxes wait inside the
#   browser's event loop). Every window, dialog and timer procedure is called
#   through a pointer and any may enter such a loop, so every indirect call
#   stays one that may suspend (Emscripten's default for ASYNCIFY).
# - The memory grows as the program needs (a board of 20 x 20 tiles, the
#   compositor's copy of the desktop), and the program's exit value is the
#   process's under Node.
# - Smaller code, the same behaviour: the whole program is optimized at its
#   link (LTO, with Emscripten's system libraries built for it), and nothing
#   in it throws, catches or asks for a type at run time, so it is built
#   without exceptions and RTTI. A C++ library call that would throw (out of
#   memory) ends the program, as an exception that nothing catches did. The
#   driver for Node is built the same way, so that its tests run this code.
set(ZANDORIX_GLOBAL_BASE 65536)
add_compile_options(-flto -fno-exceptions -fno-rtti)
add_link_options(-flto -fno-exceptions -fno-rtti)

function(emscripten_program target)
    target_link_options(${target} PRIVATE
        "-sGLOBAL_BASE=${ZANDORIX_GLOBAL_BASE}"
        -sASYNCIFY
        -sALLOW_MEMORY_GROWTH=1
        -sEXIT_RUNTIME=1)
endfunction()
