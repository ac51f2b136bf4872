// A library that includes a folder above its own, as none may: the include
// test compiles it with that library's include folders and expects the file
// not to be found. The file exists, in the program of the folder above.
#include VEK_INCLUDE_PROBE
