// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

int main(int argc, char* argv[]) {
    tirvald::CExamApp application(argc, argv);
    return application.InitInstance();
}
