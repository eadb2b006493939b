/*
 * Holds the command-line help as string constants. The render-video text is a macro, so the same
 * literal serves as kRenderVideoUsage and, through literal concatenation, as the tail of
 * kGameUsage. The two texts therefore cannot drift apart.
 */
#include "game/Usage.h"

#define HZ_RENDER_VIDEO_USAGE                                                                          \
    "usage: hobunz --render-video REPLAY.hzr OUT [--codec ffv1|mjpeg|h264|raw] [--loops N]\n"          \
    "                             [--settings FILE]\n"                                                 \
    "  Writes the replay as a video, without a window, as fast as the machine allows.\n"               \
    "  OUT.avi (and any other name) holds every codec, FFV1 unless --codec says;\n"                    \
    "  OUT.mkv holds ffv1, mjpeg and h264, FFV1 unless --codec says;\n"                                \
    "  OUT.mp4 holds h264 and mjpeg, H.264 unless --codec says.\n"                                     \
    "  --loops N: N playbacks, each with its title and result (1 to 1000).\n"                          \
    "  The picture is drawn with the settings of the hobunz.ini the game reads (the\n"                 \
    "  game folder, or your user folder for an installed game): DRAWMETHOD (the\n"                     \
    "  display flips), VIEWTIME (the time display) and CHARACTER. --settings FILE\n"                   \
    "  takes them from FILE instead. Neither file is written.\n"                                       \
    "  Exit status: 0 written, 1 wrong command line, 2 the replay cannot be played,\n"                 \
    "  3 the video cannot be written.\n"

// Expanded from the macro rather than pointing into kGameUsage, so each constant is a complete
// literal with its own terminator.
const char* const kRenderVideoUsage = HZ_RENDER_VIDEO_USAGE;

// The ways to start the game come first, then a blank line separates them from the render-video
// part.
const char* const kGameUsage =
    "usage: hobunz                        the title screen\n"
    "       hobunz TEST NAME [N] [VISIBLEHIT]\n"
    "                                     test play of NAME.hzs from stage N (counted from 0)\n"
    "       hobunz REPLAY NAME            watch the replay NAME.hzr\n"
    "       hobunz RECORD NAME            watch NAME.hzr and write it to a video\n"
    "       hobunz --verify-replay FILE   play a replay without a window; one line of JSON\n"
    "       hobunz --help                 this text\n"
    "\n" HZ_RENDER_VIDEO_USAGE;
