import QtQuick
import Kestory

// What every screen on the navigator gets: the navigator, the app's authentication state,
// its route name and its argument.
Item {
    property NavigatorHandle navigator
    property AuthBloc auth
    property string routeName
    property var routeArgument
}
