/*
 * Defines the open account's path, empty at start, and its history.
 */
#include "storage/save_account.h"

char g_CurrentAccountFile[kPathSize] = {};
AccountHistory g_AccountHistory;
