// quick_exit.exe
// Ends at once with exit code 0: the shortest program the shell can start.
int main() { return 0; }
