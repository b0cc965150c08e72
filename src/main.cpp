#include <cstdio>

int main(int, char**) {
    std::printf("sendrix\n");
    return 0;
}
