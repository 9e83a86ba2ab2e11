// link_swapper A B
//
// Exchanges the entries A and B (a folder and a symbolic link) as fast as it can, the way an
// attacker racing a removal would, until standard input closes. It then leaves both as they
// were at the start and prints how many exchanges it made; when one of the two vanishes, it
// prints the count so far and fails.

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    std::atomic<bool> running = true;
    std::thread watcher([&] {
        char byte;
        while (read(STDIN_FILENO, &byte, 1) > 0) {
        }
        running = false;
    });
    long exchanges = 0;
    while (running) {
        if (renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
            // One of the two was deleted meanwhile; what was raced is still worth knowing.
            std::printf("%ld\n", exchanges);
            return 1;
        }
        ++exchanges;
    }
    watcher.join();
    if (exchanges % 2 != 0 && renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0)
        return 1;
    std::printf("%ld\n", exchanges);
    return 0;
}
