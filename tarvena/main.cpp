/*
 * Starts the program; the exit code is whatever run_tarvena returns.
 */
#include "tvx/app/run_tarvena.hpp"

int main(int argc, char** argv) { return tvx::app::run_tarvena(argc, argv); }
