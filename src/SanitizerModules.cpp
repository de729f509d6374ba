// Sanitizer builds only. A system library the game loads through SDL (the GL driver) keeps
// allocations in its own globals until it is unloaded; once unloaded, LeakSanitizer's check at
// exit finds them unreferenced and reports them from a module it can no longer name, which no
// suppression can match. Keeping every loaded library mapped until the process ends leaves
// that memory reachable, while a real leak in such a library is still reported, with its frames
// named.
#if defined(__SANITIZE_ADDRESS__)
#define RAMPARTS_KEEP_MODULES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAMPARTS_KEEP_MODULES 1
#endif
#endif

#ifdef RAMPARTS_KEEP_MODULES
extern "C" int dlclose(void*) {
    return 0;
}
#endif
