// The process entry of the viewer executable: puts the host's arguments in DOS form
// and hands them to the program's AppMain, whose result is the exit code. The program's
// host options, then a start step (the screen entry), may run first and end the process.
#include "platform/dos/process_args.h"
#include "platform/dos/process_start.h"

int main(int argc, char* argv[]) {
  if (const int code = AppHostOptions(argc, argv); code >= 0) return code;
  if (zoriva::dos::StartStep step = zoriva::dos::QueryStartStep(); step != nullptr) {
    if (int code = step(); code >= 0) return code;
  }
  zoriva::dos::StartArguments arguments =
      zoriva::dos::ConvertStartArguments(argc, argv, zoriva::dos::QueryProgramHostPath());
  return AppMain(arguments.argc(), arguments.argv());
}
