// The shared library does nothing when it is loaded; its classes live in their own files.
extern "C" int KestrovaCommonLoaded() { return 1; }
