# Reads the host's status.txt of each run, in the order given ("<frame>
# <scene> L|I C|-" lines, or "<frame> -" for a frame the title did not run),
# and prints
#   <longest locked stretch, s> <its scene> <its run> <its first frame> <its last frame> <scenes...>
# The stretch counts frames with input locked outside cut-scenes; a frame the
# title did not run (suspended) neither counts nor ends it, and a run's end
# does. Its scene is the one it spent most frames in, where the lock held, not
# the one it began in (often the fade-out of the scene before). Its run is the
# index of its file (0 for standard input). Scenes are listed in the order
# first seen. fps: frames a second of game time.
FILENAME != file {
    file = FILENAME
    stretch = 0
    part = 0
    for (i = 1; i < ARGC; ++i)
        if (ARGV[i] == FILENAME) { part = i - 1; break }
}
NF == 4 {
    if (!($2 in seen)) { seen[$2] = 1; order = order " " $2 }
    if ($3 == "L" && $4 == "-") {
        if (stretch == 0) { stretchFrom = $1; split("", inScene); heldIn = $2 }
        ++stretch
        if (++inScene[$2] > inScene[heldIn]) heldIn = $2
        if (stretch > longest) { longest = stretch; where = heldIn; run = part; from = stretchFrom; to = $1 }
    } else
        stretch = 0
}
END { printf "%.1f %d %d %d %d%s\n", longest / fps, where + 0, run + 0, from + 0, to + 0, order }
