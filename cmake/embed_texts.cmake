# Writes a C++ source that holds text files as string constants, so that a program carries data it
# must never be without. Run as: cmake -DOUTPUT=file.cpp -DNAMESPACE=ns -DINPUTS="name=path;..." -P this
set(text "// Made at build time from the files it names; edit those instead.\n#include <string_view>\n\nnamespace ${NAMESPACE} {\n\n")
foreach(input ${INPUTS})
    string(REPLACE "=" ";" pair ${input})
    list(GET pair 0 name)
    list(GET pair 1 path)
    file(READ ${path} content)
    string(APPEND text "extern const std::string_view ${name};\nconst std::string_view ${name} = R\"embedded(${content})embedded\";\n\n")
endforeach()
string(APPEND text "}  // namespace ${NAMESPACE}\n")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
