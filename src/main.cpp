/*
 * Control stays in run_conversion, which ends the process itself.
 */
#include "run_conversion.h"

int main(int argc, char** argv) { run_conversion(argc, argv); }
