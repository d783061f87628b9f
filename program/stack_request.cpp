// The stack request "$STACK: 1000000": a string that asks for a main-thread
// stack of 1,000,000 bytes on systems whose program loader looks for it in the
// program. Linux's loader does not read it (the main thread's stack comes from
// the process's limit, 8 MiB by default, far more than the demo's few frames
// need), but every build of the demo carries the same request, so a build for
// such a system needs no other source. Nothing reads it at run time, so it is
// marked used to keep it in the program.
extern const char stackRequest[];
[[gnu::used]] const char stackRequest[] = "$STACK: 1000000";
