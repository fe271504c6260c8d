// The process entry of the viewer executable: puts the host's arguments in DOS form
// and hands them to the program's AppMain, whose result is the exit code.
#include "platform/dos/process_args.h"
#include "platform/dos/process_start.h"

int main(int argc, char* argv[]) {
  zoriva::dos::StartArguments arguments =
      zoriva::dos::ConvertStartArguments(argc, argv, zoriva::dos::QueryProgramHostPath());
  return AppMain(arguments.argc(), arguments.argv());
}
