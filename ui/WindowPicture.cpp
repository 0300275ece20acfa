/*
 * Composes one image by grabbing the main frame and painting the other visible windows over it,
 * since grabbing a widget leaves out separate top-level windows. Later drawings cover earlier
 * ones: chart, check dialogs, filter dialogs, then the centred ones with message boxes last. The
 * image keeps the frame's size, so whatever reaches beyond it is cut off.
 */
#include "ui/WindowPicture.h"

#include <QMessageBox>
#include <QPainter>

#include "plots/GraphicWnd.h"
#include "ui/CheckDatabaseDlg.h"
#include "ui/ChildFrame.h"
#include "ui/FilterDlg.h"
#include "ui/MainFrame.h"
#include "ui/PluginsDlg.h"

QImage WindowPicture(CMainFrame& frame) {
    QImage image = frame.grab().toImage();
    QPainter painter(&image);
    CGraphicWnd& chart = frame.GraphicWindow();
    // A top-level window's geometry is in screen coordinates, hence the mapping into the frame's
    // own.
    if (chart.isVisible())
        painter.drawPixmap(frame.mapFromGlobal(chart.geometry().topLeft()), chart.grab());
    for (CChildFrame* child : frame.Children())
        for (auto* check : child->findChildren<CCheckDatabaseDlg*>())
            if (check->isVisible())
                painter.drawPixmap(frame.mapFromGlobal(check->geometry().topLeft()), check->grab());
    for (CFilterDlg* dialog : frame.findChildren<CFilterDlg*>())
        if (dialog->isVisible())
            painter.drawPixmap(frame.mapFromGlobal(dialog->geometry().topLeft()), dialog->grab());
    QList<QDialog*> centred;
    for (CPluginsDlg* dialog : frame.findChildren<CPluginsDlg*>()) centred << dialog;
    // A message the frame waits on, such as why a file did not load.
    for (QMessageBox* box : frame.findChildren<QMessageBox*>()) centred << box;
    for (QDialog* dialog : centred) {
        if (!dialog->isVisible()) continue;
        // Without a window manager the dialog may stand anywhere: show it in the middle.
        const QPixmap picture = dialog->grab();
        // In an image 1000 pixels wide, a dialog of 400 starts at x 300. A dialog wider than the
        // image gets a negative start and loses both sides equally.
        painter.drawPixmap((image.width() - picture.width()) / 2,
                           (image.height() - picture.height()) / 2, picture);
    }
    return image;
}
