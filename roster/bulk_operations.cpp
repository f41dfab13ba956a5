#include "roster/bulk_operations.h"

void auto_unfatigue(PILOT*) {}
void auto_perfect(PILOT*) {}
void auto_restore(PILOT*) {}
void random_pictures(PILOT*) {}
void handle_reactivation(PILOT*, int&) {}
