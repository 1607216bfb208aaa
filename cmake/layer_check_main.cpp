// The program each compiler layer is linked into whole: it calls nothing,
// so every reference the layer's object files make must be met by the
// layers below it.
int main() { return 0; }
