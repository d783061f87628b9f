// The platform's stack request: its program loader looks for this string in
// the program and gives the main thread a stack of 1,000,000 bytes. No code
// reads it, so it is marked used to keep it in the program.
extern const char stackRequest[];
[[gnu::used]] const char stackRequest[] = "$STACK: 1000000";
