// vxedit: the IDE's process entry.
int main(int, char**) { return 0; }
