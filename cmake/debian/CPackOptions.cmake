# Read by cpack alone. The plug-ins are modules, opened by path and rightly without a soname;
# the shlibs step would warn of each of them at every package build.
set(CMAKE_SUPPRESS_DEVELOPER_WARNINGS ON)
