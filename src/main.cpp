#include <cstdio>

int main() {
    std::puts("Gyro Arena");
    return 0;
}
