/* Runs a program with standard input from a file and prints the most
   memory it held resident, in KiB, as the kernel counted it. Linked
   statically and kept tiny: the count a child inherits at its start is the
   resident size of the process it was forked from. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: max_resident PROGRAM INPUT\n");
    return 2;
  }
  pid_t child = fork();
  if (child == 0) {
    int input = open(argv[2], O_RDONLY);
    int nothing = open("/dev/null", O_WRONLY);
    if (input < 0 || nothing < 0) _exit(127);
    dup2(input, 0);
    dup2(nothing, 1);
    execl(argv[1], argv[1], (char *)0);
    _exit(127);
  }
  int status;
  struct rusage usage;
  if (child < 0 || wait4(child, &status, 0, &usage) != child || status != 0) return 1;
  printf("%ld\n", usage.ru_maxrss);
  return 0;
}
