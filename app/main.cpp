#include "calc/run_driver.h"

int main() {
  gascomp::run_case();
}
