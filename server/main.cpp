#include "ServerInfo.h"

#include <cstdio>

int main() {
    std::printf("%s\n", server::serverName());
    return 0;
}
