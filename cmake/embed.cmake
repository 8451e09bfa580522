# Embeds a binary file into the program as a C array:
#   embed_file(<target> <input> <symbol>)
# adds to <target> a generated source that defines
#   extern "C" const unsigned char <symbol>[]; extern "C" const unsigned long <symbol>_size;
# An input that neither exists nor is made by the build stops the configure.
function(embed_file target input symbol)
    get_source_file_property(generated "${input}" GENERATED)
    if(NOT generated AND NOT EXISTS "${input}")
        message(FATAL_ERROR "embed_file: ${input} does not exist")
    endif()
    set(out "${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.cpp")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND "${CMAKE_COMMAND}" -DINPUT=${input} -DOUTPUT=${out} -DSYMBOL=${symbol}
                -P "${PROJECT_SOURCE_DIR}/cmake/embed_script.cmake"
        DEPENDS "${input}" "${PROJECT_SOURCE_DIR}/cmake/embed_script.cmake"
        COMMENT "Embedding ${symbol}"
        VERBATIM)
    target_sources(${target} PRIVATE "${out}")
endfunction()
