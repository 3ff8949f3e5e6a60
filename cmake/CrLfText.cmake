# Writes a text file with the CR LF line ends that Windows programs expect.
#   cmake -DSOURCE=FILE -DOUTPUT=FILE -P CrLfText.cmake
file(READ ${SOURCE} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
