// The window tests run under LeakSanitizer. D-Bus (opened by SDL) and the X
// and GL libraries keep some memory for the life of the process and free it
// with no one looking; those blocks are not ours, so they are listed here by
// library. Our own code gets no such allowance.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libX11.so\n";
}
