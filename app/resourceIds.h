// The numbers of the program's resources, shared by app/vantelo.rc and the code that loads them. The
// resource compiler reads this file too, so it holds preprocessor numbers only.
#ifndef VANTELO_APP_RESOURCE_IDS_H
#define VANTELO_APP_RESOURCE_IDS_H

// The program's icon: the lowest-numbered icon group, so the shell shows it for the .exe.
#define VANTELO_ICON_ID 1

#endif
