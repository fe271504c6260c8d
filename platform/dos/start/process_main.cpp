// The process entry of the viewer executable: puts the host's arguments in DOS form
// and hands them to the program's AppMain, whose result is the exit code. A start step
// (the screen entry) may run first and end the process instead.
#include "platform/dos/process_args.h"
#include "platform/dos/process_start.h"

int main(int argc, char* argv[]) {
  if (zoriva::dos::StartStep step = zoriva::dos::QueryStartStep(); step != nullptr) {
    if (int code = step(); code >= 0) return code;
  }
  zoriva::dos::StartArguments arguments =
      zoriva::dos::ConvertStartArguments(argc, argv, zoriva::dos::QueryProgramHostPath());
  return AppMain(arguments.argc(), arguments.argv());
}
