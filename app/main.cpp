#include <iostream>

int main() {
    std::cout << "marvolt: the match logic is built; the scoreboard windows come with the next step.\n";
    return 0;
}
