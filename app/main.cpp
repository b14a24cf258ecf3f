// gasgiants: reads the command line, picks the backends, runs the game.
#include "app/application.h"

int main(int argc, char** argv) { return gg::runApplication(argc, argv); }
