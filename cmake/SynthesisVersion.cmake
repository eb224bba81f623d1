# Writes OUT, a header naming the version of the sound synthesis code: a hash of every source in
# DIR and of SETTINGS (compiler, build type, flags). Sound files cached by another version are
# made again. The header is rewritten only when the hash changes.
file(GLOB sources ${DIR}/*.cpp ${DIR}/*.h)
list(SORT sources)
set(text "${SETTINGS}\n")
foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    file(SHA256 ${source} hash)
    string(APPEND text "${name} ${hash}\n")
endforeach()
string(SHA256 version "${text}")
set(header "#pragma once\n// Made by cmake/SynthesisVersion.cmake at build time.\nnamespace sc {\ninline constexpr const char* kSynthesisVersion = \"${version}\";\n}  // namespace sc\n")
if(EXISTS ${OUT})
    file(READ ${OUT} old)
endif()
if(NOT old STREQUAL header)
    file(WRITE ${OUT} "${header}")
endif()
