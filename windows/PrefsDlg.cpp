#include "windows/PrefsDlg.h"

PrefsDlg::PrefsDlg(QWidget *parent) : QDialog(parent) {}

void PrefsDlg::Event_Open() {}
