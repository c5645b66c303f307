#include <cstdio>

int main() {
    std::puts("Quelvane: the window is not built yet.");
    return 0;
}
