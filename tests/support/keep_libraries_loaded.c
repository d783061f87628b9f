/* Preloaded into the sanitizer build's end-to-end runs: dlclose keeps every
 * library mapped, so that LeakSanitizer, which reports at exit, can still
 * name the libraries SDL and Mesa loaded and unloaded, and its suppressions
 * can match them. */
int dlclose(void *handle);

int dlclose(void *handle) {
    (void)handle;
    return 0;
}
