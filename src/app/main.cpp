#include "app/CExamApp.h"

int main(int argc, char* argv[]) {
    tirvald::CExamApp application(argc, argv);
    return application.InitInstance();
}
