// vexa: the compiler's process entry.
int main(int, char**) { return 0; }
