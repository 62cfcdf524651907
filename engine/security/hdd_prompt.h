// Asking for the passwords of locked drives during POST.
#pragma once

// Asks once for each locked drive, and puts the screen back afterwards.
void RunHddPasswordPrompts();
