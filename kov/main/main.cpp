// The program entry of an engine application: a program links this library
// and registers its class with Kov::Application::RegApp.  Kept apart from the
// engine so that test programs can bring a main of their own.
#include "kov/core/application.h"

int main(int argc, char **argv)
{
	return Kov::Application::run_app(argc, argv, nullptr);
}
