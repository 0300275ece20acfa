#pragma once

/// @brief The subcommands; each takes the arguments after its name and returns the exit status:
/// 0 success, 1 a file could not be loaded or written (or, for reaction, the reaction is not
/// balanced or names a species the file lacks), 2 a usage error.
int RunInfo(int argc, char** argv);
int RunList(int argc, char** argv);
int RunEval(int argc, char** argv);
int RunConvert(int argc, char** argv);
int RunExport(int argc, char** argv);
int RunCompare(int argc, char** argv);
int RunReaction(int argc, char** argv);
int RunFilter(int argc, char** argv);
int RunCheck(int argc, char** argv);
int RunPlugins(int argc, char** argv);
/// @brief Exits with EXIT_CHECK_FAULTS when a fit misses its threshold.
int RunFit(int argc, char** argv);

/// @brief Exit statuses; check ends with EXIT_CHECK_FAULTS when it found a fault.
enum ExitStatus : int { EXIT_OK = 0, EXIT_FILE_ERROR = 1, EXIT_USAGE = 2, EXIT_CHECK_FAULTS = 3 };
