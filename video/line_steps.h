// The pixels of a straight line in the order DrawLine plots them. The error
// terms start at zero, so the minor coordinate moves late: the pixels of a
// line depend on the direction in which it is drawn. Shared by DrawLine and
// by the line tools that set pixels of other surfaces (block pixels).
#pragma once

// Calls visit(x, y) for every pixel from (x1, y1) to (x2, y2), both ends
// included.
template <class Visit>
void ForEachLinePixel(int x1, int y1, int x2, int y2, Visit&& visit) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int sx = (dx > 0) - (dx < 0);
    const int sy = (dy > 0) - (dy < 0);
    const int ax = dx < 0 ? -dx : dx;
    const int ay = dy < 0 ? -dy : dy;
    int x = x1;
    int y = y1;
    int ex = 0;
    int ey = 0;
    visit(x, y);
    if (ax >= ay) {
        for (int i = 0; i < ax; ++i) {
            ey += ay;
            if (ey >= ax) {
                ey -= ax;
                y += sy;
            }
            x += sx;
            visit(x, y);
        }
    } else {
        for (int i = 0; i < ay; ++i) {
            ex += ax;
            if (ex >= ay) {
                ex -= ay;
                x += sx;
            }
            y += sy;
            visit(x, y);
        }
    }
}
